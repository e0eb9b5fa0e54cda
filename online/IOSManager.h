/*
 * Declares the PlatformManager that also passes one command's text on to the Adapter.
 */
#pragma once
#include "online/PlatformManager.h"

class IOSManager : public PlatformManager {
 public:
  void send(int type) override;
  void send(int type, const std::string& data) override;
};
