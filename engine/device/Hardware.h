#pragma once
// What the device is: a world service set by the platform. Without one, a device counts as a desktop.

namespace Engine::Device
{

struct Hardware
{
    bool bHandheld = false;
    int SystemMemoryMB = 0;
    int GraphicsMemoryMB = 0;
    int ProcessorCount = 0;
    int ScreenWidth = 0; // the current resolution, pixels
    int ScreenHeight = 0;
};

} // namespace Engine::Device
