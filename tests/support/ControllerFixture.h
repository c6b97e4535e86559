#pragma once

#include "app/PlaylistController.h"
#include "support/ScriptedInteraction.h"
#include "support/TestEnvironment.h"

#include <memory>

// A started controller over a scripted interaction, on a fresh settings file
// and application-support folder.
class ControllerFixture : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        controller = std::make_unique<PlaylistController>(interaction);
        controller->awakeFromNib();
    }
    void TearDown() override
    {
        controller.reset();
        TestEnvironment::TearDown();
    }

    ScriptedInteraction interaction;
    std::unique_ptr<PlaylistController> controller;
};
