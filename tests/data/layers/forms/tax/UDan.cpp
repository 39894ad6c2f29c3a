#include "forms/social/UMzda.h"
#include <QObject>
