/*
 * Supplies empty default callbacks and defaulted copying, so a host overrides just the outcomes it
 * handles.
 */
#include "update/IQXChkUpdNotifier.h"

IQXChkUpdNotifier::IQXChkUpdNotifier() = default;
IQXChkUpdNotifier::IQXChkUpdNotifier(const IQXChkUpdNotifier&) = default;
IQXChkUpdNotifier& IQXChkUpdNotifier::operator=(const IQXChkUpdNotifier&) = default;

void IQXChkUpdNotifier::OnNewPacketArrive(const std::string&) {}
void IQXChkUpdNotifier::NoNewPacket(int) {}
