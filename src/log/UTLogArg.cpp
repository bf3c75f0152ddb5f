#include "log/UTLogArg.h"

#include <cstdio>

std::string UTLogDescription(const QPointF& point) {
    return QStringLiteral("{%1, %2}").arg(point.x()).arg(point.y()).toStdString();
}

std::string UTLogDescription(const QSizeF& size) {
    return QStringLiteral("{%1, %2}").arg(size.width()).arg(size.height()).toStdString();
}

std::string UTLogDescription(const QRectF& rect) {
    return "{" + UTLogDescription(rect.topLeft()) + ", " + UTLogDescription(rect.size()) + "}";
}

namespace {

std::string describe(const UTLogArg& arg) {
    struct Visitor {
        std::string operator()(long long v) const { return std::to_string(v); }
        std::string operator()(unsigned long long v) const { return std::to_string(v); }
        std::string operator()(double v) const { return QString::number(v).toStdString(); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const void* v) const {
            char text[32];
            std::snprintf(text, sizeof text, "%p", v);
            return text;
        }
    };
    return std::visit(Visitor{}, arg);
}

long long asSigned(const UTLogArg& arg) {
    if (auto v = std::get_if<long long>(&arg))
        return *v;
    if (auto v = std::get_if<unsigned long long>(&arg))
        return static_cast<long long>(*v);
    if (auto v = std::get_if<double>(&arg))
        return static_cast<long long>(*v);
    if (auto v = std::get_if<const void*>(&arg))
        return static_cast<long long>(reinterpret_cast<uintptr_t>(*v));
    return 0;
}

double asDouble(const UTLogArg& arg) {
    if (auto v = std::get_if<double>(&arg))
        return *v;
    if (auto v = std::get_if<unsigned long long>(&arg))
        return static_cast<double>(*v);
    return static_cast<double>(asSigned(arg));
}

// One conversion of the format: flags, width and precision kept, length modifiers dropped
// (every argument already has its full width).
struct Spec {
    std::string flags;
    std::string width;
    std::string precision;
    char conversion = 0;
};

std::string formatOne(const Spec& spec, const UTLogArg& arg) {
    const std::string head = "%" + spec.flags + spec.width + spec.precision;
    char buffer[512];
    int n = 0;
    switch (spec.conversion) {
    case 'd':
    case 'i':
        n = std::snprintf(buffer, sizeof buffer, (head + "lld").c_str(), asSigned(arg));
        break;
    case 'u':
    case 'o':
    case 'x':
    case 'X':
        n = std::snprintf(buffer, sizeof buffer, (head + "ll" + spec.conversion).c_str(),
                          static_cast<unsigned long long>(asSigned(arg)));
        break;
    case 'c':
        n = std::snprintf(buffer, sizeof buffer, (head + "c").c_str(), static_cast<int>(asSigned(arg)));
        break;
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
        n = std::snprintf(buffer, sizeof buffer, (head + spec.conversion).c_str(), asDouble(arg));
        break;
    case 'p':
        n = std::snprintf(buffer, sizeof buffer, (head + "p").c_str(),
                          std::holds_alternative<const void*>(arg) ? std::get<const void*>(arg) : nullptr);
        break;
    default: { // 's' and '@'
        const std::string text = describe(arg);
        if (spec.width.empty() && spec.precision.empty())
            return text;
        const int size = std::snprintf(nullptr, 0, (head + "s").c_str(), text.c_str());
        std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
        std::snprintf(out.data(), out.size() + 1, (head + "s").c_str(), text.c_str());
        return out;
    }
    }
    if (n < 0)
        return {};
    return std::string(buffer, static_cast<size_t>(std::min<int>(n, sizeof buffer - 1)));
}

bool isConversion(char c) {
    return std::string_view("diuoxXcfFeEgGaAps@").find(c) != std::string_view::npos;
}

} // namespace

std::string UTLogFormat(std::string_view format, const UTLogArgs& args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    size_t next = 0;
    auto takeArg = [&]() -> const UTLogArg* { return next < args.size() ? &args[next++] : nullptr; };
    auto starOrDigits = [&](size_t& i, std::string& into) {
        if (i < format.size() && format[i] == '*') {
            const UTLogArg* a = takeArg();
            into += std::to_string(a ? asSigned(*a) : 0);
            ++i;
            return;
        }
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            into += format[i++];
    };

    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        const size_t start = i++;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            continue;
        }
        Spec spec;
        while (i < format.size() && std::string_view("-+ #0'").find(format[i]) != std::string_view::npos)
            spec.flags += format[i++];
        starOrDigits(i, spec.width);
        if (i < format.size() && format[i] == '.') {
            spec.precision = ".";
            ++i;
            starOrDigits(i, spec.precision);
        }
        while (i < format.size() && std::string_view("hlLqjzt").find(format[i]) != std::string_view::npos)
            ++i;
        if (i >= format.size() || !isConversion(format[i])) {
            // Not a placeholder we know: keep the text as written.
            out.append(format.substr(start, std::min(i + 1, format.size()) - start));
            continue;
        }
        spec.conversion = format[i];
        if (const UTLogArg* arg = takeArg())
            out += formatOne(spec, *arg);
    }
    return out;
}
