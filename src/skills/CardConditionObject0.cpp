#include "skills/CardConditionObject0.h"
