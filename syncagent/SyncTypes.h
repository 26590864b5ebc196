#pragma once
// The data types of the sync exchanges: what a string list carries.
enum SyncDataType {
    SYNC_TYPE_SWITCH = 1,
    SYNC_TYPE_DEVICE_SETTING = 2,
    SYNC_TYPE_DEVICE_NAMES = 3,
    SYNC_TYPE_CMDB_RELATION = 4,
    SYNC_TYPE_DEVICE_GROUP = 5,
    SYNC_TYPE_SWITCH_GROUP = 6,
    SYNC_TYPE_L2_DOMAIN = 7,
    // 8 and 9 have no client operation; the device-setting receiver takes
    // them as type 2.
    SYNC_TYPE_SETTING_GROUP = 10,
    SYNC_TYPE_IP_PHONE = 11,
    SYNC_TYPE_NETWORK_SETTINGS = 12,
};

// Prefixes a client puts before a download request to ask for credentials
// in the reply. Without them the server sends none.
inline constexpr const char* kSyncPasswordPrefix = "SyncPW:";
inline constexpr const char* kSyncEnablePasswordPrefix = "SyncEnPW:";
