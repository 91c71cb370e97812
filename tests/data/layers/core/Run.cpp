#include "import/Parser.h"
