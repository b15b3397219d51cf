// One settings class over QSettings.
#include "settings.h"

#include <QSettings>

#include "fs_name.h"
#include "ui_services.h"

namespace {

// The stored text as a number, or `fallback` when it is missing, is not a whole number or lies
// outside low..high.
int readTwips(const QSettings& s, const char* key, int fallback, int low, int high)
{
    bool ok = false;
    // The value is read as text and trimmed, so a hand-edited " 720 " still reads as 720.
    const int value = s.value(QStringLiteral("Settings/") + key).toString().trimmed().toInt(&ok);
    if (!ok || value < low || value > high) return fallback;
    return value;
}

} // namespace

// The program's title names both the organisation and the application of the native store.
Settings::Settings()
        : store_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, ui::AppTitle(),
                                             ui::AppTitle()))
{}

// An INI file of its own instead of the native store, under the same keys.
Settings::Settings(const QString& iniFile) : store_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

Settings::~Settings() = default;

QRect Settings::mainRect() const
{
    // Twips of a large screen; a stored value beyond them is damage, not a placement.
    constexpr int limit = 1440 * 200;
    const int left = readTwips(*store_, "MainLeft", DefaultLeft, -limit, limit);
    const int top = readTwips(*store_, "MainTop", DefaultTop, -limit, limit);
    // A width or height below 1440 falls back to the default, as a value beyond `limit` does.
    const int width = readTwips(*store_, "MainWidth", DefaultWidth, 1440, limit);
    const int height = readTwips(*store_, "MainHeight", DefaultHeight, 1440, limit);
    return QRect(left, top, width, height);
}

void Settings::setMainRect(const QRect& r)
{
    // Written as text, which is how readTwips reads it back.
    store_->setValue(QStringLiteral("Settings/MainLeft"), QString::number(r.left()));
    store_->setValue(QStringLiteral("Settings/MainTop"), QString::number(r.top()));
    store_->setValue(QStringLiteral("Settings/MainWidth"), QString::number(r.width()));
    store_->setValue(QStringLiteral("Settings/MainHeight"), QString::number(r.height()));
}

std::optional<QString> Settings::options() const
{
    const QVariant v = store_->value(QStringLiteral("Settings/Options"));
    // An invalid value means the key is absent, which is not the same as empty options.
    if (!v.isValid()) return std::nullopt;
    // A text with commas written by hand, without quotes, reads back as a list of its pieces.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

void Settings::setOptions(const QString& text) { store_->setValue(QStringLiteral("Settings/Options"), text); }

namespace {

// A name that is not UTF-8 is stored as its bytes: the store's text would lose them.
QVariant storedName(const QString& path)
{
    const QByteArray bytes = fs_name::Bytes(path);
    // If the name's bytes decode back as UTF-8 to the same text, it is stored as text; otherwise
    // the raw bytes are stored.
    if (QString::fromUtf8(bytes) == path) return path;
    return bytes;
}

QString nameOf(const QVariant& stored)
{
    // Bytes stored by storedName go back through fs_name; any other value is read as text, and a
    // missing key gives "".
    if (stored.typeId() == QMetaType::QByteArray) return fs_name::Text(stored.toByteArray());
    return stored.toString();
}

} // namespace

QString Settings::recentFile(int k) const
{
    return nameOf(store_->value(QStringLiteral("Recent Files/RecentFile%1").arg(k)));
}

void Settings::setRecentFile(int k, const QString& path)
{
    store_->setValue(QStringLiteral("Recent Files/RecentFile%1").arg(k), storedName(path));
}

QStringList Settings::recentFiles() const
{
    QStringList out;
    for (int k = 1; k <= RecentFileCount; ++k) {
        const QString key = QStringLiteral("Recent Files/RecentFile%1").arg(k);
        // The list stops at the first missing number, so with entries 1, 2 and 4 only 1 and 2 come
        // back.
        if (!store_->contains(key)) break;
        out << nameOf(store_->value(key));
    }
    return out;
}

void Settings::sync() { store_->sync(); }

namespace {
std::unique_ptr<Settings>& currentSettings()
{
    static std::unique_ptr<Settings> s;
    return s;
}
} // namespace

Settings& AppSettings()
{
    auto& s = currentSettings();
    // Built on first use with the native store unless SetAppSettings put one in first.
    if (!s) s = std::make_unique<Settings>();
    return *s;
}

// Passing nullptr makes the next AppSettings build a native store again.
void SetAppSettings(std::unique_ptr<Settings> settings) { currentSettings() = std::move(settings); }
