#pragma once

#include <QStringList>

#include <vector>

namespace Quillax {

/// The categories and names of the metrics that actions report, in the order of their registration. Each is also a
/// script constant: "mc" or "mn" and the name without its underscores. Names ignore case.
class TJQMetricsRegistry {
public:
    void RegisterCategory(const QString& category);
    void RegisterMetric(const QString& category, const QString& name, bool isSingleton);
    bool IsMetricRegistered(const QString& category, const QString& name) const;

    QStringList GetCategories() const { return FCategories; }
    QStringList GetMetrics(const QString& category, bool stripUnderscores) const;

    static QString StripUnderscores(QString text) { return text.remove(u'_'); }
    /// "BuildDuration" gives "Build_Duration".
    static QString ToUnderscoredName(const QString& text);

private:
    struct TMetric {
        QString Name;
        bool IsSingleton;
    };

    /// -1 when there is none.
    int IndexOf(const QString& category) const;

    QStringList FCategories;
    std::vector<std::vector<TMetric>> FMetrics; ///< For each category.
};

using IJQMetricsRegistry = TJQMetricsRegistry;

/// The one registry, which the host fills as it starts.
IJQMetricsRegistry& JQMetricsRegistry();
/// The built-in metrics.
void RegisterMetrics();

} // namespace Quillax
