#include "switchfacts/NetworkPort.h"
