// What the tests look at in an HTML page: its title and the pictures it shows.
#pragma once

#include <QString>
#include <QStringList>

namespace test_support {

// The text of the page's <title>; empty when the file cannot be read or has none.
QString HtmlTitle(const QString& path);

// The src of every <img> of the page, as written.
QStringList HtmlImages(const QString& path);

}  // namespace test_support
