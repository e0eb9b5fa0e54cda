/*
 * Tears down a run in order: the engine first, then queued main-thread work, scenes and objects,
 * and last the backend session and service links.
 */
#include "lobby/GameRestart.h"

#include "core/CoreOnlineLink.h"
#include "engine/app/Engine.h"
#include "engine/app/MainThread.h"
#include "engine/object/World.h"
#include "engine/platform/Adverts.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/GameServices.h"
#include "engine/scene/Scene.h"
#include "lobby/LobbyLinks.h"
#include "online/BackendClient.h"
#include "online/BackendTransport.h"
#include "online/OnlineCoreLink.h"

void EndGameRun() {
  eng::Engine& e = eng::Engine::Get();
  // Skipped when the engine is not initialized, so the resets below still run without it.
  if (e.initialized()) e.Shutdown();
  eng::MainThread::Drain();
  eng::SceneManager::Reset();
  eng::World::Get().Clear();
  BackendTransport::Reset();
  BackendClient::Get().ClearSession();
  CoreOnlineLink::Reset();
  OnlineCoreLink::Reset();
  LobbyLinks::Reset();
  eng::GameServices::Get().Reset();
  eng::Analytics::Get().Reset();
  eng::Adverts::Get().Reset();
}
