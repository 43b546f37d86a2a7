#pragma once
// Puts Qt's icon theme and the folders it is searched in to the given ones for as long as the object
// lives, and back to the earlier ones on every way out of the test.

#include <QIcon>
#include <QString>
#include <QStringList>

namespace test {

class ScopedIconTheme {
public:
    ScopedIconTheme(const QString& name, const QStringList& searchPaths)
        : m_name(QIcon::themeName()), m_searchPaths(QIcon::themeSearchPaths()) {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(name);
    }
    ~ScopedIconTheme() {
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setThemeName(m_name);
    }
    ScopedIconTheme(const ScopedIconTheme&) = delete;
    ScopedIconTheme& operator=(const ScopedIconTheme&) = delete;

private:
    QString m_name;
    QStringList m_searchPaths;
};

} // namespace test
