#pragma once

// Names of the notifications the subsystems exchange on the default centre.
inline constexpr const char* kSLDongleNotificationNameInsert = "kSLDongleNotificationNameInsert";
inline constexpr const char* kSLDongleNotificationNameHasWaked = "kSLDongleNotificationNameHasWaked";
inline constexpr const char* kSLDongleNotificationNameBattery = "kSLDongleNotificationNameBattery";
inline constexpr const char* kSLDongleNotificationNameFirmwareVersion =
    "kSLDongleNotificationNameFirmwareVersion";
inline constexpr const char* kSLDongleNotificationNameWindowOpen = "kSLDongleNotificationNameWindowOpen";
inline constexpr const char* kSLNotificationNameChangeTab = "kSLNotificationNameChangeTab";
inline constexpr const char* kSLNotificationUserInfoChangeTabIndex = "kSLNotificationUserInfoChangeTabIndex";
inline constexpr const char* kSLUINotificationNamePopTutorial = "kSLUINotificationNamePopTutorial";
inline constexpr const char* kSLUINotificationNameChangeStyle = "kSLUINotificationNameChangeStyle";
inline constexpr const char* kSLUINotificationNameChangeSize = "kSLUINotificationNameChangeSize";
// Posted whenever the set of screens or their geometry changes (screen added, removed, primary
// changed, geometry changed).
inline constexpr const char* kSLScreenParametersDidChangeNotification =
    "SLScreenParametersDidChangeNotification";
// Posted when one of the app's windows is about to close; user info "window" names it.
inline constexpr const char* kSLWindowWillCloseNotification = "SLWindowWillCloseNotification";
