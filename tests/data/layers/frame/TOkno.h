#pragma once
#include <QtWidgets/QWidget>
#include "platform/gui/Report.h"
