#pragma once
#include "frame/UFunkce.h"
