#include "switchfacts/DeviceNbr.h"
