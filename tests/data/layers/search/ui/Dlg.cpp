#include "search/Run.h"
#include "platform/ui/QtMessageBox.h"
