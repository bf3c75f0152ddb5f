#include "presentation/SLPresentationRoles.h"

#include "log/UTLog.h"
#include "model/SLFilePathManager.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<SLPresentationRole::Presenter> presenterNamed(const QString& name) {
    if (name == QLatin1String("none"))
        return SLPresentationRole::Presenter::None;
    if (name == QLatin1String("impress"))
        return SLPresentationRole::Presenter::Impress;
    if (name == QLatin1String("keys"))
        return SLPresentationRole::Presenter::Keys;
    return std::nullopt;
}

std::string text(const QJsonObject& object, const char* key, const std::string& fallback = {}) {
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString().toStdString() : fallback;
}

const SLPresentationRole* findRole(const std::vector<SLPresentationRole>& roles, const std::string& role) {
    for (const SLPresentationRole& row : roles) {
        if (row.role == role)
            return &row;
    }
    return nullptr;
}

bool parseRow(const QJsonObject& object, const std::vector<SLPresentationRole>& defaults,
              SLPresentationRole& row, std::string& error) {
    row.role = text(object, "role");
    if (row.role.empty()) {
        error = "a row has no \"role\"";
        return false;
    }
    const SLPresentationRole* fallback = findRole(defaults, row.role);
    row.bundleIdentifier = text(object, "bundleIdentifier", fallback ? fallback->bundleIdentifier : "");
    row.applicationName = text(object, "applicationName", fallback ? fallback->applicationName : "");
    if (row.bundleIdentifier.empty() || row.applicationName.empty()) {
        error = "role \"" + row.role + "\" needs \"bundleIdentifier\" and \"applicationName\"";
        return false;
    }
    const std::optional<SLPresentationRole::Presenter> presenter =
        presenterNamed(object.value(QLatin1String("presenter")).toString(QStringLiteral("none")));
    if (!presenter) {
        error = "role \"" + row.role + "\": \"presenter\" must be \"none\", \"impress\" or \"keys\"";
        return false;
    }
    row.presenter = *presenter;
    row.desktopEntry = text(object, "desktopEntry");
    row.process = text(object, "process");
    row.windowClass = text(object, "windowClass");
    const QJsonObject keys = object.value(QLatin1String("keys")).toObject();
    row.keys = {text(keys, "start"), text(keys, "stop"), text(keys, "black"), text(keys, "pen"),
                text(keys, "arrow")};
    row.playsWhenOpen = object.value(QLatin1String("playsWhenOpen")).toBool(false);
    if (row.presenter != SLPresentationRole::Presenter::None &&
        (row.process.empty() || row.desktopEntry.empty())) {
        error = "role \"" + row.role + "\" needs \"process\" and \"desktopEntry\"";
        return false;
    }
    return true;
}

} // namespace

std::optional<std::vector<SLPresentationRole>>
SLPresentationRoles::parse(const QByteArray& json, const std::vector<SLPresentationRole>& defaults,
                           std::string& error) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (document.isNull()) {
        error = "not JSON: " + parseError.errorString().toStdString() + " at offset " +
                std::to_string(parseError.offset);
        return std::nullopt;
    }
    const QJsonValue rows = document.object().value(QLatin1String("roles"));
    if (!rows.isArray()) {
        error = "no \"roles\" list";
        return std::nullopt;
    }
    std::vector<SLPresentationRole> roles;
    for (const QJsonValue& value : rows.toArray()) {
        SLPresentationRole row;
        if (!value.isObject()) {
            error = "a row is not an object";
            return std::nullopt;
        }
        if (!parseRow(value.toObject(), defaults, row, error))
            return std::nullopt;
        roles.push_back(std::move(row));
    }
    return roles;
}

std::vector<SLPresentationRole> SLPresentationRoles::merged(std::vector<SLPresentationRole> defaults,
                                                            const std::vector<SLPresentationRole>& user) {
    for (const SLPresentationRole& row : user) {
        auto found = std::find_if(defaults.begin(), defaults.end(),
                                  [&](const SLPresentationRole& d) { return d.role == row.role; });
        if (found != defaults.end())
            *found = row;
        else
            defaults.push_back(row);
    }
    return defaults;
}

std::vector<SLPresentationRole> SLPresentationRoles::builtIn() {
    QFile file(QStringLiteral(":/stagelume/") + QLatin1String(kFileName));
    std::string error;
    std::optional<std::vector<SLPresentationRole>> roles;
    if (file.open(QIODevice::ReadOnly))
        roles = parse(file.readAll(), {}, error);
    if (!roles) {
        UTLogAlert("The built-in role table cannot be read: %@", error);
        return {};
    }
    return *roles;
}

std::vector<SLPresentationRole> SLPresentationRoles::load() {
    std::vector<SLPresentationRole> roles = builtIn();
    const std::optional<QString> path = SLFilePathManager::filePath(QLatin1String(kFileName));
    if (!path || !QFileInfo::exists(*path))
        return roles;
    // Opening a FIFO would block the start-up for ever; a folder or a device is no table either.
    // A link to a file (kept with the user's dotfiles) is read as the file.
    if (!QFileInfo(*path).isFile()) {
        UTLogAlert("Ignoring the role table %@: not a regular file", *path);
        return roles;
    }
    QFile file(*path);
    std::string error = "cannot open it";
    std::optional<std::vector<SLPresentationRole>> user;
    if (file.open(QIODevice::ReadOnly))
        user = parse(file.readAll(), roles, error);
    if (!user) {
        UTLogAlert("Ignoring the role table %@: %@", *path, error);
        return roles;
    }
    return merged(std::move(roles), *user);
}
