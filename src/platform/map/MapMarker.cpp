/*
 * Registers the marker's behaviour type and ties each field name to the member that holds its
 * value.
 */
#include "map/MapMarker.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(MapMarker)
void MapMarker::describe(Describe<MapMarker>& d) {
    d.field("active", &MapMarker::active)
        .field("colour", &MapMarker::colour)
        .field("size", &MapMarker::size)
        .field("edge", &MapMarker::edge)
        .field("outline", &MapMarker::outline);
}

}  // namespace fw
