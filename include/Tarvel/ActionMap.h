#pragma once

#include <Tarvel/Reflection.h>

/// Binds one input, such as "btn:x", to one action, such as "fire".
class TARVEL_API CInput : public IDynamicObject
{
    TARVEL_CLASS(CInput, IDynamicObject)

    geString mInputName;
    geString mActionName;
};

/// A named set of bindings; an item of the action-map database.
class TARVEL_API CActionMap : public IDynamicObject
{
    TARVEL_CLASS(CActionMap, IDynamicObject)

    static constexpr const char* kDatabaseName = "ActionMap";

    const char* GetName() const { return mName.c_str(); }

    /// The action of the input's first binding; empty when it has none.
    const geString& GetActionName(const char* inputName) const;

    /// Reports the bindings of inputs that no terminal gives.
    bool OnLoadFinalized() override;

private:
    geString mName;
    geVector<std::unique_ptr<CInput>> mInputs;
};
