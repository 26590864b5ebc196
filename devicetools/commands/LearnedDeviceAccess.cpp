/*
 * Holds the one store of learned access data and copies an entry into a device's setting. The
 * merge fills empty fields first and collects their bits, then settles the proxy, and last writes
 * the access-method word, which depends on what was taken.
 */
#include "devicetools/commands/LearnedDeviceAccess.h"

#include "switchfacts/DeviceSetting.h"

LearnedDeviceAccess& LearnedDeviceAccess::Instance()
{
    static LearnedDeviceAccess learned;
    return learned;
}

bool LearnedDeviceAccess::MergeInto(DeviceSetting& setting, const LearnedAccess& access)
{
    constexpr int kSshBit = 0x200;
    constexpr int kTelnetBit = 0x400;
    int bits = 0;
    bool login = false;
    // A field is taken only if the setting has none and something was learned, so existing values
    // are never overwritten.
    auto take = [&](const std::string& current, const std::string& learned, int fieldBits, auto setter) {
        if (!current.empty() || learned.empty())
            return false;
        (setting.*setter)(learned);
        bits |= fieldBits;
        return true;
    };
    login |= take(setting.getUserName(), access.user, 0x3, &DeviceSetting::setUserName);
    login |= take(setting.getPassWord(), access.password, 0x3, &DeviceSetting::setPassWord);
    login |= take(setting.getEnablePW(), access.enablePassword, 0x7, &DeviceSetting::setEnablePW);
    take(setting.getSnmpRO(), access.snmpRO, 0x8, &DeviceSetting::setSnmpRO);
    take(setting.getSnmpRW(), access.snmpRW, 0x10, &DeviceSetting::setSnmpRW);
    bool changed = bits != 0;
    if (setting.getTelnetProxyID() == 0 && access.proxyId != 0) {
        setting.setTelnetProxyID(access.proxyId);
        changed = true;
    }
    int word = setting.getAccessMethod() | bits;
    if (login) {
        const bool ssh = access.accessMethod == kAccessSsh;
        // SSH and telnet exclude each other, so both bits are cleared before one is set. Taking
        // only an enable password over telnet turns a word of 0 into 0x407: 0x7 for the field and
        // 0x400 for telnet.
        word = (word & ~(kSshBit | kTelnetBit)) | (ssh ? kSshBit : kTelnetBit);
        if (ssh)
            setting.setSSHPort(22);
        else
            setting.setTelnetPort(23);
    }
    if (word != setting.getAccessMethod())
        setting.setAccessMethod(word);
    return changed;
}
