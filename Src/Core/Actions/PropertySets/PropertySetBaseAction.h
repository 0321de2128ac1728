#pragma once

#include "Core/ActionBase/Action.h"
#include "Core/Interfaces/PropertySets.h"

namespace Quillax {

/// The base of the actions that work on a property set which another action has defined.
class TPropertySetBaseAction : public TJQAction {
    QUILLAX_CLASS(TPropertySetBaseAction, TJQAction);

public:
    QString PropertySetName; ///< Looked up as it is written.

    QString GetFormattedDescription() const override { return GetActionName() + " [ " + PropertySetName + " ]"; }

protected:
    bool Execute() override;
    /// The work, while no other thread has the set. Whatever it raises is logged and fails the action.
    virtual bool DoPropertySetOperation(IPropertySet& propertySet) = 0;

    /// "PropertySet  [ Name ] " and what the action does with it.
    QString DescribeOperation(const QString& operation) const;
    /// Whether the set has such a property, other than the two that make up its identity.
    static bool HasValue(const IPropertySet& propertySet, const QString& name);
    /// Raises for a text that an integer property cannot hold, which the set itself would pass over in silence.
    static void StoreValue(IPropertySet& propertySet, const QString& name, const QString& value);
    /// The names and texts of those properties, in the set's order.
    static std::vector<std::pair<QString, QString>> ValuesOf(const IPropertySet& propertySet);

    QString ExpandedPropertySetName;
};

} // namespace Quillax
