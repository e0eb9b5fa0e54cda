/*
 * Declares the PlatformManager that answers numeric commands, with or without a text.
 */
#pragma once
#include "online/PlatformManager.h"

class EditorManager : public PlatformManager {
 public:
  void send(int type) override;
  void send(int type, const std::string& data) override;
};
