#pragma once
// The sample workspace of the tests.
#include "platform/core/testsupport/SampleWorkspace.h"
