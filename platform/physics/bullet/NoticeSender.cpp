/*
 * Turns one Notice into hook calls on the components of one side. Send decides which collider is
 * self and which is other, mirrors the collision data for side b, then runs Deliver on the
 * collider's own object and after it on the object holding its body. Hooks may destroy objects, so
 * handles are resolved again before use.
 */
#include "platform/physics/bullet/NoticeSender.h"

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace ts {

namespace {

bool IsCollision(Notice::Kind k) {
  return k == Notice::Kind::CollisionEnter || k == Notice::Kind::CollisionExit;
}

// Calls the hook on every live, enabled component of `g`; stops when the other collider goes.
void Deliver(GameObject* g, const Notice& n, const Ref<Collider>& selfRef,
             const Ref<Collider>& otherRef, Collision* collision) {
  if (!g || g->IsDestroyed() || !g->ActiveInHierarchy()) return;
  // Iterates over a copy of handles, since a hook may add or remove components and upset the
  // object's own list. A component added meanwhile does not hear this notice.
  std::vector<Ref<Component>> comps;
  comps.reserve(g->Components().size());
  for (const auto& c : g->Components()) comps.emplace_back(c.get());
  for (const Ref<Component>& ref : comps) {
    Component* k = ref.get();
    if (!k || !k->HasAwoken() || !k->IsActiveAndEnabled()) continue;
    Collider* other = otherRef.get();
    if (!other) return;
    if (collision) {
      // Refreshed before each call: an earlier handler may have changed the other side.
      collision->collider = other;
      collision->gameObject = other->gameObject();
      collision->rigidbody = other->AttachedRigidbody();
      for (ContactPoint& p : collision->contacts) {
        p.thisCollider = selfRef.get();
        p.otherCollider = other;
      }
    }
    switch (n.kind) {
      case Notice::Kind::TriggerEnter:
        k->OnTriggerEnter(*other);
        break;
      case Notice::Kind::TriggerStay:
        k->OnTriggerStay(*other);
        break;
      case Notice::Kind::TriggerExit:
        k->OnTriggerExit(*other);
        break;
      case Notice::Kind::CollisionEnter:
        k->OnCollisionEnter(*collision);
        break;
      case Notice::Kind::CollisionExit:
        k->OnCollisionExit(*collision);
        break;
    }
  }
}

}  // namespace

bool NoticeSender::Send(const Notice& n, bool fromA) {
  const Ref<Collider>& selfRef = fromA ? n.a : n.b;
  const Ref<Collider>& otherRef = fromA ? n.b : n.a;
  Collider* self = selfRef.get();
  Collider* other = otherRef.get();
  if (!self || !other) return false;
  Ref<GameObject> own(self->gameObject());
  Ref<GameObject> bodyObject = fromA ? n.bodyObjectA : n.bodyObjectB;

  Collision collision;
  Collision* c = nullptr;
  // For trigger kinds `c` stays null, which makes Deliver skip the collision data.
  if (IsCollision(n.kind)) {
    c = &collision;
    // Stored as b's velocity minus a's: if a moves at (1, 0, 0) and b rests, a receives (-1, 0, 0)
    // and b receives (1, 0, 0).
    collision.relativeVelocity = fromA ? n.relativeVelocity : -n.relativeVelocity;
    collision.contacts = n.contacts;
    if (!fromA)
      for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
  }
  Deliver(own.get(), n, selfRef, otherRef, c);
  GameObject* holder = bodyObject.get();
  // Without the comparison, components would hear the notice twice when both handles name the same
  // object.
  if (holder && holder != own.get()) Deliver(holder, n, selfRef, otherRef, c);
  return true;
}

}  // namespace ts
