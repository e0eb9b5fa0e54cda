#pragma once
#include <chrono>
#include <functional>
#include <string>

// What the shop's widgets need from the screens and services above them; the game's start-up binds each.
struct ShopLinks {
  // The main screen's box opener: draws the named box, grants and shows it, and saves.
  std::function<void(const std::string& boxName)> openBox;
  // The backend's numbered texts (81 is the items-received text).
  std::function<std::string(int id)> backendText;
  // The server's clock; the system clock until it is bound.
  std::function<std::chrono::sys_seconds()> serverNow;
  // A notice in the lobby's message box.
  std::function<void(const std::string& text)> notice;

  static ShopLinks& Get();
  static std::chrono::sys_seconds Now();
  static std::string BackendText(int id);
  // Tells the player that an item cannot be bought now (its price is missing).
  static void NotForSale();
};
