/*
 * Gets from a hit to its object; collider must be non-null.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }

}  // namespace engine
