// Node links and the one-way path.
#include <gtest/gtest.h>

#include "game/running/multi_way_node.h"
#include "game/running/one_way_node.h"
#include "game/running/one_way_track.h"
#include "tests/support/headless_world.h"

using namespace engine;
using namespace game;
using testing_support::HeadlessWorld;

namespace {

// Checks the links between track nodes and the path that strings a parent's children into one
// route. The path tests build a small hierarchy and step a frame, after which the path has
// collected its nodes and linked neighbours in sibling order. Init repeats that work on demand.
// Links are stored on both nodes, while start, end and next node are asked of the path.
struct Chain {
  GameObject* track;
  GameObject* nodes;
  OneWayTrack* path;
};

// Lays the nodes 10 apart along z. The path and its nodeParent are set up within one BuildScope,
// so the path has its parent by the time the scope closes. Tests then step a frame before they
// read the nodes.
Chain MakeChain(World& world, int count) {
  World::BuildScope scope(world);
  Chain c;
  c.track = world.CreateGameObject("Track");
  c.nodes = world.CreateGameObject("Nodes", &c.track->transform());
  for (int i = 0; i < count; ++i) {
    GameObject* n = world.CreateGameObject("Node", &c.nodes->transform());
    n->transform().set_position({0, 0, 10.0f * i});
    n->AddComponent<OneWayNode>()->width = 3;
  }
  c.path = c.track->AddComponent<OneWayTrack>();
  c.path->nodeParent = c.nodes;
  return c;
}

}  // namespace

// Connecting from either side writes both ends, and repeating it adds nothing. The a-b link is
// requested four times, three from a and once from b, and still counts once. One-way and multi-way
// nodes can be mixed.
TEST(TrackNodes, LinksAreSymmetricAndIdempotentForBothKinds) {
  HeadlessWorld w;
  auto* a = w->CreateGameObject("a")->AddComponent<OneWayNode>();
  auto* b = w->CreateGameObject("b")->AddComponent<MultiWayNode>();
  auto* c = w->CreateGameObject("c")->AddComponent<MultiWayNode>();
  for (int i = 0; i < 3; ++i) a->ConnectNextNode(b);
  b->ConnectPrevNode(a);
  c->ConnectPrevNode(b);
  b->ConnectNextNode(c);
  EXPECT_EQ(a->NextNodes().size(), 1u);
  EXPECT_EQ(b->PrevNodes().size(), 1u);
  EXPECT_EQ(b->PrevNodes()[0].get(), a);
  EXPECT_EQ(b->NextNodes().size(), 1u);
  EXPECT_EQ(c->PrevNodes().size(), 1u);
  EXPECT_EQ(c->PrevNodes()[0].get(), b);
}

// An object without a node component is left out and leaves no empty slot: of the three listed
// objects two become links, in the listed order.
TEST(TrackNodes, MultiWayNodeSkipsObjectsWithoutANode) {
  HeadlessWorld w;
  MultiWayNode* hub;
  GameObject *left, *right;
  {
    World::BuildScope scope(w.world());
    hub = w->CreateGameObject("hub")->AddComponent<MultiWayNode>();
    left = w->CreateGameObject("left");
    left->AddComponent<OneWayNode>();
    GameObject* scenery = w->CreateGameObject("scenery");
    right = w->CreateGameObject("right");
    right->AddComponent<OneWayNode>();
    hub->nextNodeObjects = {left, scenery, right};
  }
  // The hub turns its object list into links during this frame, so the links are read only
  // afterwards.
  w.StepFrame();
  ASSERT_EQ(hub->NextNodes().size(), 2u);
  EXPECT_EQ(hub->NextNodes()[0].get(), left->GetComponent<ITrackNode>());
  EXPECT_EQ(hub->NextNodes()[1].get(), right->GetComponent<ITrackNode>());
}

TEST(TrackPath, LinksChildrenInOrderAndRebuildsWithoutDoubleLinks) {
  HeadlessWorld w;
  Chain c = MakeChain(w.world(), 4);
  w.StepFrame();
  const auto& nodes = c.path->Nodes();
  ASSERT_EQ(nodes.size(), 4u);
  // The nodes are already linked from the first frame. Two more rebuilds must not add a second
  // link to a neighbour.
  c.path->Init();
  c.path->Init();
  for (std::size_t i = 0; i < 4; ++i) {
    // At most one and not exactly one, because the last node has no next and the first has no
    // previous.
    EXPECT_LE(nodes[i]->NextNodes().size(), 1u);
    EXPECT_LE(nodes[i]->PrevNodes().size(), 1u);
  }
  EXPECT_EQ(c.path->GetNextNode(nodes[1].get()), nodes[2].get());
  EXPECT_EQ(c.path->GetNextNode(nodes[3].get()), nullptr);
  EXPECT_TRUE(c.path->IsStartNode(nodes[0].get()));
  EXPECT_TRUE(c.path->IsEndNode(nodes[3].get()));
  // A null node is a valid question and is not the end.
  EXPECT_FALSE(c.path->IsEndNode(nullptr));
}

// A single child must not be linked to itself, though it counts as both ends.
TEST(TrackPath, OneNodeIsBothStartAndEnd) {
  HeadlessWorld w;
  Chain c = MakeChain(w.world(), 1);
  w.StepFrame();
  EXPECT_EQ(c.path->GetStartNode(), c.path->GetEndNode());
  EXPECT_TRUE(c.path->Nodes()[0]->NextNodes().empty());
}

// The start node is read from the hierarchy at each call, while the end node is remembered from
// the last Init. Code that adds nodes at the end must call Init before it relies on GetEndNode.
TEST(TrackPath, StartNodeIsLiveButEndNodeWaitsForARebuild) {
  HeadlessWorld w;
  Chain c = MakeChain(w.world(), 2);
  w.StepFrame();
  ITrackNode* oldEnd = c.path->GetEndNode();
  GameObject* newFirst = w->CreateGameObject("Node", &c.nodes->transform());
  newFirst->AddComponent<OneWayNode>();
  // New children are appended last, so this one has to be moved to the front to become the start.
  newFirst->transform().SetAsFirstSibling();
  GameObject* newLast = w->CreateGameObject("Node", &c.nodes->transform());
  newLast->AddComponent<OneWayNode>();
  EXPECT_EQ(c.path->GetStartNode(), newFirst->GetComponent<ITrackNode>());
  EXPECT_EQ(c.path->GetEndNode(), oldEnd);
  c.path->Init();
  EXPECT_EQ(c.path->GetEndNode(), newLast->GetComponent<ITrackNode>());
}

// A destroyed neighbour leaves its entry in the list, and the entry then resolves to null. The
// length of NextNodes therefore says nothing about living nodes, and each entry needs a null check
// before use.
TEST(TrackPath, LinksToDestroyedNodesResolveToNull) {
  HeadlessWorld w;
  Chain c = MakeChain(w.world(), 2);
  w.StepFrame();
  ITrackNode* first = c.path->GetStartNode();
  GameObject* second = &c.nodes->transform().GetChild(1)->gameObject();
  w->Destroy(second);
  w.StepFrame();
  ASSERT_EQ(first->NextNodes().size(), 1u);
  EXPECT_EQ(first->NextNodes()[0].get(), nullptr);
  EXPECT_EQ(c.path->GetNextNode(first), nullptr);
}
