#pragma once
// The device factory's view of a model device: its sub type (the finer type
// the factory registers) and main type, and the identifier the browser
// stores with it.
#include <string>

class GlobalNetworkInfo;
class ConfDeviceInfo;

namespace devicekinds {

// The record's sub type, else its main type (1000 router, 1001 layer-3 switch,
// 1002 firewall, 1009 switch, 1004 end system).
int SubTypeOf(const ConfDeviceInfo& device);
// The factory's main type of the sub type; -1 when it has none.
int MainTypeOf(const ConfDeviceInfo& device);
// The device's identifier: its 1-based place in the model (0 when not there).
// The model numbers devices by their order; the identifier changes when the
// model is built again.
long long IdOf(const GlobalNetworkInfo& model, const ConfDeviceInfo& device);

} // namespace devicekinds
