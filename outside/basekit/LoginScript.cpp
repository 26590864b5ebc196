#include "outside/basekit/LoginScript.h"
