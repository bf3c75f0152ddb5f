#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

// One argument of a log message, captured only after the filter has let the message through.
// "%@" prints any of them as text; printf placeholders convert between the numeric kinds.
using UTLogArg = std::variant<long long, unsigned long long, double, std::string, const void*>;
using UTLogArgs = std::vector<UTLogArg>;

// Objects describe themselves for "%@" through a description() member returning text.
template <typename T>
concept UTLogDescribable = requires(const T& value) {
    { value.description() } -> std::convertible_to<std::string>;
};

std::string UTLogDescription(const QPointF& point);
std::string UTLogDescription(const QSizeF& size);
std::string UTLogDescription(const QRectF& rect);

template <typename T> UTLogArg UTLogMakeArg(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<V> && std::is_signed_v<V>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<V>) {
        return static_cast<unsigned long long>(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_same_v<V, QString>) {
        return value.toStdString();
    } else if constexpr (std::is_convertible_v<V, std::string_view>) {
        if constexpr (std::is_pointer_v<V>) {
            if (value == nullptr)
                return std::string("(null)");
        }
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, QPointF> || std::is_same_v<V, QSizeF> ||
                         std::is_same_v<V, QRectF>) {
        return UTLogDescription(value);
    } else if constexpr (std::is_same_v<V, QPoint> || std::is_same_v<V, QSize> || std::is_same_v<V, QRect>) {
        return UTLogDescription(
            std::conditional_t<std::is_same_v<V, QPoint>, QPointF,
                               std::conditional_t<std::is_same_v<V, QSize>, QSizeF, QRectF>>(value));
    } else if constexpr (UTLogDescribable<V>) {
        return std::string(value.description());
    } else if constexpr (std::is_pointer_v<V>) {
        return static_cast<const void*>(value);
    } else {
        static_assert(std::is_pointer_v<V>, "no log representation for this type");
    }
}

// Formats a printf-style format with "%@" as an extra placeholder. Never reads past the given
// arguments: a placeholder without an argument prints nothing.
std::string UTLogFormat(std::string_view format, const UTLogArgs& args);
