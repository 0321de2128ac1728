/*
 * Converts values between properties and controls by way of QVariant, and derives new bindings
 * from existing ones. A derived binding keeps copies of its sources, and its getter and setter
 * call theirs on the object they are given. Nothing is cached between calls.
 */
#include "Core/Design/Binding.h"

namespace Quillax {

QString Detail::TextOfValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(u"\r\n") : value.toString();
}

QStringList Detail::LinesOfValue(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList()
                                                    : TStrings::FromText(value.toString()).Lines();
}

QVariant Detail::RowsToValue(const TGridRows& rows)
{
    return QVariantList(rows.begin(), rows.end());
}

TGridRows Detail::RowsOfValue(const QVariant& value)
{
    TGridRows rows;
    for (const QVariant& row : value.toList())
        rows << row.toStringList();
    return rows;
}

// The same shape as the getter of `Together` returns, so a choice can be matched by equality.
TFormValue::TFormValue(const TFormValue& first, const TFormValue& second)
    : Value(QVariantList{first.Value, second.Value})
{}

TFlagBinding Not(const TFlagBinding& flag)
{
    return TFlagBinding(TFormAccess{[flag](TObject& object) { return !flag.Get(object).toBool(); },
                                    [flag](TObject& object, const QVariant& on) { flag.Set(object, !on.toBool()); }});
}

TFlagBinding MemberAt(const TNumberBinding& set, int ordinal)
{
    // 1LL keeps the shift in 64 bits, for ordinals beyond 31. Ordinal 2 gives 4, so clearing it in
    // a set of 5 leaves 1.
    const qlonglong bit = 1LL << ordinal;
    return TFlagBinding(TFormAccess{[=](TObject& object) { return (set.Get(object).toLongLong() & bit) != 0; },
                                    [=](TObject& object, const QVariant& on) {
                                        // Read anew at each write, so that the other elements keep
                                        // their current state.
                                        const qlonglong others = set.Get(object).toLongLong() & ~bit;
                                        set.Set(object, on.toBool() ? others | bit : others);
                                    }});
}

TAnyBinding Together(const TAnyBinding& first, const TAnyBinding& second)
{
    return TAnyBinding(TFormAccess{[=](TObject& object) {
                                       return QVariantList{first.Get(object), second.Get(object)};
                                   },
                                   [=](TObject& object, const QVariant& pair) {
                                       // A value that is no list, or too short, gives an invalid
                                       // variant here, which is read as false, 0 or empty text.
                                       first.Set(object, pair.toList().value(0));
                                       second.Set(object, pair.toList().value(1));
                                   }});
}

TRowsBinding NameValueRows(const TTextBinding& lines)
{
    const auto get = [lines](TObject& object) {
        TGridRows rows;
        // Only the first "=" splits: "a=b=c" becomes "a" and "b=c". A line without one gets an
        // empty second cell.
        for (const QString& line : Detail::LinesOfValue(lines.Get(object)))
            rows << QStringList{line.section(u'=', 0, 0), line.section(u'=', 1)};
        return Detail::RowsToValue(rows);
    };
    const auto set = [lines](TObject& object, const QVariant& rows) {
        QStringList pairs;
        // A row with nothing in any cell is dropped, or it would be stored as a lone "=".
        for (const QStringList& row : Detail::RowsOfValue(rows))
            if (!row.join(QString()).isEmpty())
                pairs << row.value(0) + u'=' + row.value(1);
        lines.Set(object, pairs);
    };
    return TRowsBinding(TFormAccess{get, set});
}

} // namespace Quillax
