#include "search/ui/Dlg.h"
