#pragma once
// The devices of a network model as (name, main type) pairs for the device
// records. Never include this beside the layer-2 library's headers: they
// declare a GlobalNetworkInfo of their own.
#include <vector>

#include "outside/worksetstore/CWorkspaceDevices.h"

class GlobalNetworkInfo;

std::vector<ModelDevice> ListModelDevices(const GlobalNetworkInfo& model);
