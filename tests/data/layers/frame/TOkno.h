#pragma once
#include "platform/gui/Report.h"
#include <QtWidgets/QWidget>
