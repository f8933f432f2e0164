/*
 * Keeps Physics2D's list of colliders in step with enabling and disabling.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace eng {

void Collider2D::OnEnable() {
    Engine::Current().GetSystem<Physics2D>().Register(this);
}

void Collider2D::OnDisable() {
    // Without the system there is no list to leave.
    if (Physics2D* physics = Engine::Current().FindSystem<Physics2D>()) {
        physics->Unregister(this);
    }
}

} // namespace eng
