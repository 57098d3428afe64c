// The controller's registration on the Zoom parameter and its list of open
// editors.
#include "controller_fixture.h"

namespace tamsirel_test {
namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace mirvant;

TEST_F (InitializedController, UpdateCalledOncePerZoomChangeAndNeverOtherwise)
{
	EXPECT_EQ (controller->setParamNormalized (kParamZoom, 0.0), kResultOk);
	// Zoom holds 0 after initialize, so setting 0 again is not a change, and the call still
	// returns kResultOk.
	EXPECT_EQ (controller->updates, 0) << "the value was 0 already";

	controller->setParamNormalized (kParamZoom, 1.0);
	EXPECT_EQ (controller->updates, 1);
	// The object reported as changed must be the Zoom parameter itself. FCast turns lastChanged
	// into a Parameter so it can be compared with getParameterObject.
	EXPECT_EQ (FCast<Parameter> (controller->lastChanged), controller->getParameterObject (kParamZoom));

	controller->setParamNormalized (kParamZoom, 1.0);
	EXPECT_EQ (controller->updates, 1) << "unchanged value";
	controller->setParamNormalized (kParamZoom, 5.0);
	// 5.0 lies outside the normalised range 0..1 and is clamped to 1.0, the value Zoom already
	// holds, so no update may follow.
	EXPECT_EQ (controller->updates, 1) << "clamped to the value it has";

	// Every listed ID is set to 0.7. None of them is Zoom's, so none may reach the update count.
	for (ParamID id : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u})
		controller->setParamNormalized (id, 0.7);
	EXPECT_EQ (controller->updates, 1) << "only Zoom is followed";

	controller->setParamNormalized (kParamZoom, 0.5);
	EXPECT_EQ (controller->updates, 2);
}

TEST_F (InitializedController, TerminateWithdrawsTheZoomRegistration)
{
	// The IPtr keeps its own reference, so the parameter can still be changed directly after
	// terminate. The change then bypasses setParamNormalized on the controller.
	IPtr<Parameter> zoom = controller->getParameterObject (kParamZoom);
	ASSERT_TRUE (zoom);
	controller->terminate ();
	zoom->setNormalized (1.0);
	EXPECT_EQ (controller->updates, 0);
}

// No fixture is used here: the controller is built by hand so that its last reference can be
// dropped without terminate. The destroyed flag is expected to be set through the pointer when the
// object dies.
TEST (ControllerZoomRegistration, ReleasedWithoutTerminateLeavesNoDanglingRegistration)
{
	bool destroyed = false;
	auto* controller = new ProbeController;
	controller->destroyed = &destroyed;
	ASSERT_EQ (controller->initialize (nullptr), kResultOk);
	// zoom keeps the parameter alive after the controller is gone, so a later change on it can
	// still reach whatever registration remains.
	IPtr<Parameter> zoom = controller->getParameterObject (kParamZoom);
	controller->release ();
	ASSERT_TRUE (destroyed);
	// A registration left behind would call into the destroyed controller.
	zoom->setNormalized (1.0);
}

// Two editor views on the same controller. owned hands each new view's first reference to the IPtr
// rather than adding a second one.
struct EditorViews
{
	explicit EditorViews (EditController* controller)
	: a (owned (new EditorView (controller))), b (owned (new EditorView (controller)))
	{
	}
	IPtr<EditorView> a, b;
};

// openEditors keeps attach order, and a removal takes out one entry. Removing a view that is not
// listed changes nothing.
TEST_F (InitializedController, EditorsJoinOnAttachAndLeaveOnRemove)
{
	EditorViews views (controller);
	EXPECT_TRUE (controller->openEditors ().empty ()) << "created but not attached";

	views.a->attachedToParent ();
	views.b->attachedToParent ();
	EXPECT_EQ (controller->openEditors (), (std::vector<EditorView*> {views.a, views.b}));

	views.a->removedFromParent ();
	EXPECT_EQ (controller->openEditors (), (std::vector<EditorView*> {views.b}));

	views.a->removedFromParent ();
	EXPECT_EQ (controller->openEditors (), (std::vector<EditorView*> {views.b})) << "never attached";

	// With b still open, a zoom change is counted exactly once.
	controller->setParamNormalized (kParamZoom, 1.0);
	EXPECT_EQ (controller->updates, 1);
	views.b->removedFromParent ();
	EXPECT_TRUE (controller->openEditors ().empty ());
}

// Attaching a twice lists it twice. One removal drops only its first entry, leaving the order b,
// a.
TEST_F (InitializedController, AnEditorAttachedTwiceStandsTwice)
{
	EditorViews views (controller);
	views.a->attachedToParent ();
	views.b->attachedToParent ();
	views.a->attachedToParent ();
	views.a->removedFromParent ();
	EXPECT_EQ (controller->openEditors (), (std::vector<EditorView*> {views.b, views.a}));
	controller->terminate ();
	EXPECT_EQ (controller->openEditors ().size (), 2u) << "terminate leaves the list alone";
	// Each remaining entry is taken out, b's and then a's second one, so the list ends empty.
	views.b->removedFromParent ();
	views.a->removedFromParent ();
}

} // namespace
} // namespace tamsirel_test
