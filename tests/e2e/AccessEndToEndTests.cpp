// The settings window of the running app used without a mouse: by the keyboard alone (xdotool key),
// and as a screen reader sees it (its accessible tree read over the AT-SPI bus).
#include "RemoteOnDesktop.h"
#include "SettingsWindowDriver.h"

#include "localization/SLLocalizedStringManager.h"
#include "model/SLDevice.h"
#include "model/SLFilePathManager.h"
#include "model/SLModelManager.h"
#include "model/SLPropertyList.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

QString localized(const char* key) {
    return SLLocalizedStringManager::sharedInstance().localizedStringAtKey(QString::fromUtf8(key));
}

uint64_t stored(const char* key) {
    const std::optional<QVariant> root =
        SLPropertyList::readFile(*SLFilePathManager::filePath("DeviceSetting.plist"));
    for (const QVariant& record : root ? root->toMap().value("Device_Status").toList() : QVariantList())
        if (record.toMap().value("serial_id") == "General")
            return record.toMap().value(key).toULongLong();
    return 99;
}

// A second start asks the running app to show its settings window; its X id, or 0.
qulonglong openSettingsWindow(const QProcessEnvironment& environment) {
    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(STAGELUME_BINARY), {});
    if (!second.waitForFinished(10000))
        return 0;
    return SettingsWindowDriver::find(localized("Varia Zodivozuz Setting"));
}

// One object of the accessible tree: the bus name of its application and its path.
struct Node {
    QString service;
    QString path;
};

// The AT-SPI bus as a screen reader reads it: roles, names, states, children and actions.
class AtSpi {
  public:
    AtSpi() {
        QDBusInterface launcher("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus");
        const QDBusReply<QString> address = launcher.call("GetAddress");
        if (address.isValid())
            bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address.value(), "atspi"));
    }
    ~AtSpi() { QDBusConnection::disconnectFromBus("atspi"); }
    bool connected() const { return bus_ && bus_->isConnected(); }

    // The root of the application with this process id, once it has joined the bus.
    std::optional<Node> application(qint64 pid) const {
        QDBusInterface daemon("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", *bus_);
        const QDBusReply<QStringList> names = daemon.call("ListNames");
        for (const QString& name : names.value()) {
            if (!name.startsWith(':'))
                continue;
            const QDBusReply<uint> owner = daemon.call("GetConnectionUnixProcessID", name);
            if (owner.isValid() && qint64(owner.value()) == pid)
                return Node{name, "/org/a11y/atspi/accessible/root"};
        }
        return std::nullopt;
    }

    QString roleName(const Node& node) const { return call(node, "GetRoleName").toString(); }
    QString name(const Node& node) const {
        const QVariant value =
            call(node, "Get", {"org.a11y.atspi.Accessible", "Name"}, "org.freedesktop.DBus.Properties");
        return value.value<QDBusVariant>().variant().toString();
    }
    // The first word of the state set: bit 4 checked, bit 25 showing.
    uint states(const Node& node) const {
        const QVariant value = call(node, "GetState");
        QList<uint> words;
        if (value.canConvert<QDBusArgument>())
            value.value<QDBusArgument>() >> words;
        else
            words = value.value<QList<uint>>();
        return words.value(0);
    }
    bool showing(const Node& node) const { return (states(node) & (1u << 25)) != 0; }
    bool checked(const Node& node) const { return (states(node) & (1u << 4)) != 0; }
    QList<Node> children(const Node& node) const {
        QList<Node> found;
        const QDBusArgument list = call(node, "GetChildren").value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString service;
            QDBusObjectPath path;
            list.beginStructure();
            list >> service >> path;
            list.endStructure();
            found.append({service, path.path()});
        }
        list.endArray();
        return found;
    }
    // Every object under node, node first, depth first.
    QList<Node> tree(const Node& node) const {
        QList<Node> all{node};
        for (const Node& child : children(node))
            all += tree(child);
        return all;
    }
    bool press(const Node& node) const {
        return call(node, "DoAction", {0}, "org.a11y.atspi.Action").toBool();
    }

  private:
    // One call, without introspection: a tree of hundreds of objects is read call by call.
    QVariant call(const Node& node, const char* method, const QVariantList& arguments = {},
                  const char* interface = "org.a11y.atspi.Accessible") const {
        QDBusMessage message = QDBusMessage::createMethodCall(
            node.service, node.path, QString::fromLatin1(interface), QString::fromLatin1(method));
        message.setArguments(arguments);
        return bus_->call(message, QDBus::Block, 5000).arguments().value(0);
    }

    std::unique_ptr<QDBusConnection> bus_;
};

const QStringList kControlRoles = {"push button", "radio button", "page tab", "slider", "link"};

} // namespace

// With key presses alone: to the Pointer tab, the third picture, the size two ticks up, the
// extended screen, and Return for OK; the settings file holds all four.
TEST_F(RemoteOnDesktop, KeysAloneChooseAPictureASizeAndAScreenAndReturnStoresThem) {
    start(SLButtonSettingBlackout, 0, [] {
        const SLDeviceRef& device = SLModelManager::sharedInstance().settingDevice();
        device->setPointerSize(0);
        device->synchronizedDeviceDictWithPropertiesAndUpdate();
    });
    const qulonglong window = openSettingsWindow(app_.processEnvironment());
    ASSERT_NE(window, 0u) << "no settings window\n" << appOutput();
    ASSERT_EQ(QProcess::execute("xdotool", {"windowfocus", "--sync", QString::number(window)}), 0);
    settle(300);
    // The focus starts on the first tab; Ctrl+Tab opens the next, Tab enters its picture grid at
    // the chosen picture, the arrows choose, Tab goes past the add entry to the size, past the
    // speed to the screens.
    const QStringList keys = {"ctrl+Tab", "Tab",   "Right", "Right", "Tab",   "Tab",
                              "Right",    "Right", "Tab",   "Tab",   "Right", "Return"};
    for (const QString& key : keys) {
        ASSERT_EQ(QProcess::execute("xdotool", {"key", key}), 0) << key.toStdString();
        settle(150);
    }
    ASSERT_TRUE(settleUntil([&] {
        return SettingsWindowDriver::find(localized("Varia Zodivozuz Setting"), 200) == 0;
    })) << "Return is OK: the window closes\n"
        << appOutput();
    ASSERT_TRUE(settleUntil([&] { return stored("pointer_style_id") == 3; }, 5000)) << appOutput();
    EXPECT_EQ(stored("pointer_size"), 2u);
    EXPECT_EQ(stored("present_desktop"), 1u);
    EXPECT_EQ(stored("button_setting"), uint64_t(SLButtonSettingBlackout));
}

// Through AT-SPI, as Orca reads it: every control of every page has a role and a name in the
// user's language; a choice pressed by its accessible action, then OK, changes the setting.
TEST_F(RemoteOnDesktop, ScreenReaderNamesEveryControlAndPressesAChoice) {
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    start(SLButtonSettingBlackout);
    AtSpi atspi;
    ASSERT_TRUE(atspi.connected()) << "no AT-SPI bus (at-spi2-core)";
    ASSERT_NE(openSettingsWindow(app_.processEnvironment()), 0u) << appOutput();
    std::optional<Node> app;
    ASSERT_TRUE(settleUntil([&] { return (app = atspi.application(app_.processId())).has_value(); }, 10000))
        << "the app is not on the AT-SPI bus";
    const QString title = localized("Varia Zodivozuz Setting");
    std::optional<Node> window;
    ASSERT_TRUE(settleUntil(
        [&] {
            for (const Node& top : atspi.children(*app))
                if (atspi.name(top) == title)
                    window = top;
            return window.has_value();
        },
        5000))
        << "no settings window in the accessible tree";

    const auto controls = [&] {
        QList<Node> shown;
        for (const Node& node : atspi.tree(*window))
            if (kControlRoles.contains(atspi.roleName(node)) && atspi.showing(node))
                shown.append(node);
        return shown;
    };
    const auto named = [&](const QString& role, const QString& name) -> std::optional<Node> {
        for (const Node& node : controls())
            if (atspi.roleName(node) == role && atspi.name(node) == name)
                return node;
        return std::nullopt;
    };

    QStringList seen;
    for (const char* tabKey : {"SL001", "SL004", "SL054", "SL023"}) {
        const std::optional<Node> tab = named("page tab", localized(tabKey));
        ASSERT_TRUE(tab) << "no page tab " << localized(tabKey).toStdString();
        ASSERT_TRUE(atspi.press(*tab));
        settle(300);
        EXPECT_TRUE(atspi.checked(*tab));
        for (const Node& control : controls()) {
            const QString role = atspi.roleName(control), name = atspi.name(control);
            EXPECT_FALSE(name.trimmed().isEmpty())
                << "a " << role.toStdString() << " without a name on page " << tabKey;
            seen.append(role + ": " + name);
        }
    }
    // Names come from the string table in the user's language.
    for (const QString& expected :
         {"radio button: " + localized("SL019"), "push button: " + localized("SL014"),
          "slider: " + localized("SL010"), "radio button: " + localized("SL007"),
          "radio button: " + localized("Red dot"), "push button: " + localized("SL053")})
        EXPECT_TRUE(seen.contains(expected)) << expected.toStdString() << "\n"
                                             << seen.join('\n').toStdString();

    const std::optional<Node> buttons = named("page tab", localized("SL001"));
    ASSERT_TRUE(buttons && atspi.press(*buttons));
    settle(300);
    const std::optional<Node> magnifier = named("radio button", localized("SL019"));
    ASSERT_TRUE(magnifier && atspi.press(*magnifier));
    settle(300);
    EXPECT_TRUE(atspi.checked(*magnifier));
    const std::optional<Node> ok = named("push button", localized("SL014"));
    ASSERT_TRUE(ok && atspi.press(*ok));
    ASSERT_TRUE(settleUntil([&] { return stored("button_setting") == SLButtonSettingMagnifier; }, 5000))
        << appOutput();
}
