#pragma once
#include "platform/core/Text.h"
#include <string>
