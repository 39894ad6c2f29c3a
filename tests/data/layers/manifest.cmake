# The layers of the real tree. Qt-bound here: the platform's Qt part, the program and the frame's unit TOkno.
set(KALVEX_LAYERS "platform/core;platform/gui;legacydb;frame;forms/social;forms/tax;importers/questionnaire;importers/identifiers;apps")
set(KALVEX_QT_BOUND "apps/Main.cpp;frame/TOkno.cpp;frame/TOkno.h;platform/gui/Report.h")
