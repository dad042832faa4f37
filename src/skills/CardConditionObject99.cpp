#include "skills/CardConditionObject99.h"
