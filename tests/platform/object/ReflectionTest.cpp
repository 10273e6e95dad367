/*
 * Checks that members listed in Describe can be found by name and then read, written or called
 * through generic Value arguments. Each test takes a TypeInfo, looks up a field or operation and
 * applies it to a live component made in a TestEngine. The bool result tells whether the value was
 * accepted, and the error string receives the reason for a refusal.
 */
#include "Probe.h"

#include "platform/object/World.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Probe;

namespace {

// A probe whose description also names members it inherits, by the same macros.
class LoudProbe : public Probe {
    PLATFORM_COMPONENT(LoudProbe)
public:
    float gain = 1;
    // Base is not called, so Probe's remaining fields stay out and the field list is just gain and
    // value, in this order.
    static void Describe(TypeBuilder<LoudProbe>& t) {
        t.PLATFORM_FIELD(gain).PLATFORM_FIELD(value).PLATFORM_OPERATION(Add);
    }
};

PLATFORM_REGISTER(LoudProbe)

TEST(Reflection, MembersNamedOnceAreReflectedUnderTheirOwnNames) {
    TestEngine engine;
    LoudProbe* p = engine.world().CreateObject("p")->AddComponent<LoudProbe>();
    const TypeInfo& type = LoudProbe::StaticType();
    ASSERT_EQ(type.fields.size(), 2u);
    EXPECT_EQ(type.fields[0].name, "gain");
    EXPECT_EQ(type.fields[1].name, "value");
    std::string error;
    ASSERT_TRUE(type.FindField("value")->set(*p, Value::Int(5), error)) << error;
    EXPECT_EQ(p->value, 5) << "an inherited member is written on the derived object";
    // Adds 2 to the 5 written above, giving 7 in the same inherited member.
    ASSERT_TRUE(type.FindOperation("Add")->invoke(*p, Value::Int(2), error)) << error;
    EXPECT_EQ(p->value, 7);
}

TEST(Reflection, FieldsReadAndWrittenByName) {
    TestEngine engine;
    Probe* p = engine.world().CreateObject("p")->AddComponent<Probe>();
    const TypeInfo* type = TypeRegistry::Find("Probe");
    // Compares addresses: the registry must hand out the very TypeInfo that StaticType returns.
    ASSERT_EQ(type, &Probe::StaticType());
    std::string error;
    EXPECT_TRUE(type->FindField("speed")->set(*p, Value::Int(3), error)) << "an integer fits a decimal";
    EXPECT_FLOAT_EQ(p->speed, 3);
    // Text is not converted to a number; the refusal names the expected type and leaves value at
    // 0.
    EXPECT_FALSE(type->FindField("value")->set(*p, Value::String("x"), error));
    EXPECT_NE(error.find("integer"), std::string::npos) << error;
    EXPECT_EQ(p->value, 0);
    EXPECT_EQ(type->FindField("label")->get(*p).kind, ValueKind::String);
    EXPECT_EQ(type->FindField("nothing"), nullptr);
}

TEST(Reflection, ComponentReferenceAcceptsItsObject) {
    TestEngine engine;
    GameObject* a = engine.world().CreateObject("a");
    GameObject* b = engine.world().CreateObject("b");
    Probe* pa = a->AddComponent<Probe>();
    Probe* pb = b->AddComponent<Probe>();
    std::string error;
    // The value carries the id of the object b, not of its Probe; the setter looks up the
    // component of the field's type on it.
    ASSERT_TRUE(Probe::StaticType().FindField("peer")->set(*pa, Value::ObjectRef(b->Id()), error)) << error;
    EXPECT_EQ(pa->peer.Get(), pb);
    // This object has no Probe to refer to, so the assignment must fail.
    GameObject* bare = engine.world().CreateObject("bare");
    EXPECT_FALSE(Probe::StaticType().FindField("peer")->set(*pa, Value::ObjectRef(bare->Id()), error));
    EXPECT_EQ(pa->peer.Get(), pb) << "a refused value leaves the field as it was";
}

TEST(Reflection, OperationsInvokedByNameWithCheckedArguments) {
    TestEngine engine;
    Probe* p = engine.world().CreateObject("p")->AddComponent<Probe>();
    std::string error;
    const OperationInfo* add = Probe::StaticType().FindOperation("Add");
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->arg, ArgKind::Int);
    EXPECT_TRUE(add->invoke(*p, Value::Int(4), error));
    EXPECT_EQ(p->value, 4);
    // Even text that spells a number is refused, and the operation is not run.
    EXPECT_FALSE(add->invoke(*p, Value::String("4"), error));
    EXPECT_EQ(p->value, 4);
    // Ping takes no argument, so an empty Value is passed.
    EXPECT_TRUE(Probe::StaticType().FindOperation("Ping")->invoke(*p, Value{}, error));
    EXPECT_EQ(p->calls, 1);
}

} // namespace
