/*
 * Declares the sample classes whose fields the description tests set, clone and inspect, with a
 * base class to show what is inherited and what is published anew.
 */
#pragma once

#include "Core/Object/Serializable.h"

namespace Quillax::Test {

QUILLAX_ENUM(TColour, Red, Green, Blue);

class TSampleBase : public TSerializableObject {
    QUILLAX_CLASS(TSampleBase, TSerializableObject);

public:
    QString Text;
    bool Recurse = false;
};

/// A class with every kind of property.
class TSample : public TSampleBase {
    QUILLAX_CLASS(TSample, TSampleBase);

public:
    int Add(int amount) { return Number += amount; }

    // The initial values of Flag, Letter and Colour must agree with the defaults given in
    // Describe, or a new object would not count as holding its defaults.
    bool Flag = true;
    int Number = 0;
    std::uint32_t Size = 0;
    std::int64_t Big = 0;
    QChar Letter = u'a';
    TColour Colour = TColour::Red;
    TSet<TColour> Colours;
    double Ratio = 0;
    TDateTime When;
    TVariableName Variable;
    TScriptProperty Script;
    TStrings Lines;
    TVariant Anything;
    QString Password;
    int Result = 0;
    std::vector<TRef<TSample>> Parts;
};

} // namespace Quillax::Test
