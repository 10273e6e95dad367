/*
 * Resolves a button's binding by name at each click, so a changed target, operation or argument
 * counts from the next click. The argument kind is checked first, then the value is built from the
 * one matching field and handed to the operation. A binding that fails is logged and does not keep
 * the listeners from running.
 */
#include "platform/ui/Button.h"

#include "platform/object/EnumField.h"
#include "platform/object/GameObject.h"
#include "platform/object/Services.h"
#include "platform/system/Log.h"

namespace platform {

void Button::Describe(TypeBuilder<Button>& t) {
    t.PLATFORM_FIELD(interactable)
        .PLATFORM_FIELD(target)
        .PLATFORM_FIELD(operation)
        .PLATFORM_FIELD(argumentKind)
        .PLATFORM_FIELD(intArgument)
        .PLATFORM_FIELD(floatArgument)
        .PLATFORM_FIELD(stringArgument)
        .PLATFORM_FIELD(objectArgument)
        .PLATFORM_FIELD(disabledTint)
        .PLATFORM_FIELD(pressedTint)
        .PLATFORM_OPERATION(Click);
}

PLATFORM_REGISTER(Button)

Value Button::Argument() const {
    switch (argumentKind) {
    case ArgKind::None:
        return {};
    case ArgKind::Int:
        return Value::Int(intArgument);
    case ArgKind::Float:
        return Value::Float(floatArgument);
    case ArgKind::String:
        return Value::String(stringArgument);
    case ArgKind::Object:
        // An unset reference still gives an object value, holding a default id.
        return Value::ObjectRef(objectArgument ? objectArgument.Id() : ObjectId{});
    case ArgKind::Bool:
    case ArgKind::Several:
        return {}; // not a button's (its content names only the kinds above)
    }
    return {};
}

bool Button::CheckBinding(std::string& error) const {
    // Tested before the target, so a button with only listeners needs none.
    if (operation.empty())
        return true;
    Component* c = target.Get();
    if (!c) {
        error = "no target for operation " + operation;
        return false;
    }
    const OperationInfo* op = c->GetType().FindOperation(operation);
    if (!op) {
        error = c->GetType().name + " has no operation " + operation;
        return false;
    }
    // Int is accepted where the operation takes Float, but not the reverse: intArgument 3 fits a
    // Float operation, floatArgument 3 does not fit an Int one.
    bool fits = op->arg == argumentKind || (op->arg == ArgKind::Float && argumentKind == ArgKind::Int);
    if (!fits) {
        error = c->GetType().name + "." + operation + " takes " + ArgKindName(op->arg) +
                ", the button passes " + ArgKindName(argumentKind);
        return false;
    }
    return true;
}

void Button::Click() {
    // Read once: an operation that clears interactable does not stop this click's listeners.
    if (!interactable)
        return;
    if (!operation.empty()) {
        std::string error;
        // The check must come first: its success guarantees the target and operation dereferenced
        // next.
        if (!CheckBinding(error) ||
            !target->GetType().FindOperation(operation)->invoke(*target, Argument(), error))
            services().Get<Log>().Warning("button \"" + gameObject().name() + "\": " + error);
    }
    // By index and by copy: a listener may add or remove listeners.
    for (size_t i = 0; i < onClick.size(); ++i)
        if (std::function<void()> listener = onClick[i])
            listener();
}

} // namespace platform
