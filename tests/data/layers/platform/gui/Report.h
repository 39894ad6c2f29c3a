#pragma once
#include <QPainter>
#include "platform/core/Typ.h"
