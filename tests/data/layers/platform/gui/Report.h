#pragma once
#include "platform/core/Typ.h"
#include <QPainter>
