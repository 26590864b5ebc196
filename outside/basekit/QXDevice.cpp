#include "outside/basekit/QXDevice.h"
