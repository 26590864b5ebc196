#pragma once
// The one map document template of the program: CTopologyDoc in a
// CChildFrame with a CTopologyView, with the Kel-map document strings.
#include "platform/core/WinTypes.h"

#include <memory>

namespace platform { class MultiDocTemplate; }

std::unique_ptr<platform::MultiDocTemplate> CreateMapDocTemplate(UINT resourceId);
