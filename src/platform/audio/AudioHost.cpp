/*
 * Unregisters the world's audio system when its host is destroyed, unless another has replaced it.
 */
#include "audio/AudioHost.h"

#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(AudioHost)

void AudioHost::describe(Describe<AudioHost>&) {}

void AudioHost::onDestroy() {
    if (world().service<AudioSystem>() == system_.get()) world().setService<AudioSystem>(nullptr);
}

}  // namespace fw
