#pragma once
// The paths of the heroes' strike templates (built in StrikeTemplates.cpp), configured on the hero
// templates as effAttack, effAttack2, effExplode and BulletSkill.
namespace StrikeTemplates {

// Projectiles.
inline constexpr const char* kArrow = "HeroesBullet/Arrow";
inline constexpr const char* kArrowSkill = "HeroesBullet/ArrowSkill";
inline constexpr const char* kBullet = "HeroesBullet/Bullet";
inline constexpr const char* kOrbCyan = "HeroesBullet/OrbCyan";
inline constexpr const char* kAxe = "HeroesBullet/Axe";
inline constexpr const char* kOrb = "HeroesBullet/Orb";
inline constexpr const char* kBomb = "HeroesBullet/Bomb";
inline constexpr const char* kBombBig = "HeroesBullet/BombBig";
// Blasts.
inline constexpr const char* kBlastSemu = "HeroesBlast/Semu";
inline constexpr const char* kBlastBomb = "HeroesBlast/Bomb";
inline constexpr const char* kBlastBombBig = "HeroesBlast/BombBig";
inline constexpr const char* kBlastTaz = "HeroesBlast/Taz";
inline constexpr const char* kBlastYoi = "HeroesBlast/Yoi";
inline constexpr const char* kBlastLeoka = "HeroesBlast/Leoka";
inline constexpr const char* kBlastHelena = "HeroesBlast/Helena";
// Strikes and skill effects on a hero.
inline constexpr const char* kSlash = "EffectGamePlay/Effect_Slash";
inline constexpr const char* kSlashBig = "EffectGamePlay/Effect_SlashBig";
inline constexpr const char* kThrust = "EffectGamePlay/Effect_Thrust";
inline constexpr const char* kSkillPoet = "EffectGamePlay/Effect_SkillPoet";
inline constexpr const char* kSkillSemu = "EffectGamePlay/Effect_SkillSemu";

}  // namespace StrikeTemplates
