#pragma once
#include <string>
#include "platform/core/Text.h"
