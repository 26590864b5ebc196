#include "switchfacts/DeviceMode.h"
