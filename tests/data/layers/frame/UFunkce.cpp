#include "frame/UFunkce.h"
#include "forms/social/UMzda.h"
