#include "switchfacts/InterfaceSetting.h"
