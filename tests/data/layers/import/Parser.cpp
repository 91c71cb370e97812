#include "core/Run.h"
#include "record/ArticleRecord.h"
