#include "switchfacts/AdaptL3AccessEntry.h"
