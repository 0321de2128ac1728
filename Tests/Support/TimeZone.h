#pragma once

#include <QByteArray>

#include <ctime>

namespace Quillax::Test {

/// Puts the process in Central Europe while it lives: UTC+1, and UTC+2 from March's last Sunday to October's.
class TCentralEuropeanZone {
public:
    TCentralEuropeanZone() { Set("CET-1CEST,M3.5.0,M10.5.0/3"); }
    ~TCentralEuropeanZone() { Set(FSaved); }

private:
    static void Set(const QByteArray& zone)
    {
        zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
        tzset();
    }

    QByteArray FSaved = qgetenv("TZ");
};

} // namespace Quillax::Test
