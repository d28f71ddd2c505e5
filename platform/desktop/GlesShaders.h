/*
 * Holds GLSL source as string constants, together with the attribute slot numbers the C++ side
 * binds to. The shape and sprite vertex sources have no version line and use inputs they don't
 * declare, so InstanceInputs must be put directly before them; the other sources are complete.
 * Each vertex stage hands its colour and texture place to the fragment stage of the same name,
 * except the background, which works from the vertex number and pixel position alone. Everything
 * but the opaque surfaces and the background carries colour already multiplied by its alpha.
 */
#pragma once
// The renderer's shaders, GLSL ES 3.00.
//
// The light (the look of the whole game): one warm key light, wrapped (half-Lambert, squared), mixing the
// cool shade colour into the key colour. Plush gets a soft sheen at its rim, plastic a sharp highlight,
// dead toys are desaturated and dark, grey ones desaturated and light, unlit ones keep their colour.

namespace Platform::Shaders
{

// Attribute slots shared by the programs. Instance attributes are per instance for primitives and constant
// for a mesh, which is drawn with the same program one at a time.
enum ESlot : unsigned
{
    // These numbers must equal the layout locations written in the world programs' text; nothing
    // ties the two together at build time. The screen program numbers its own inputs differently.
    SlotCorner = 0,
    SlotNormal = 1,
    SlotUV = 2,
    SlotVertexColor = 3,
    SlotTransform = 4, // four columns: 4 to 7
    SlotColor = 8,
    // For a bevelled shape x is the bevel's share; for a sprite the four numbers are two opposite
    // corners of its rectangle in the texture.
    SlotDetail = 9,
    // One past the last slot, not the number of names: the transform takes four slots.
    SlotCount = 10
};

/// What every world program reads: the unit shape's corners and texture places, and one instance.
inline constexpr const char* InstanceInputs = R"(#version 300 es
layout(location = 0) in vec3 aCorner;
layout(location = 2) in vec2 aUV;
layout(location = 4) in vec4 iColumn0;
layout(location = 5) in vec4 iColumn1;
layout(location = 6) in vec4 iColumn2;
layout(location = 7) in vec4 iColumn3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec4 iDetail;

uniform mat4 uViewProjection;
)";

// A bevel keeps the outer size: with scale (4, 2, 1) and share 0.25 the radius is 0.25, so along x
// PerAxis is 0.0625, and a corner at 0.5 shrinks to 0.4375 and is pushed back to 0.5 where the
// normal points along x. The floor of 1e-6 keeps a flattened shape from dividing by zero. The
// normal leaves here without unit length, so the fragment stage has to normalise it.
inline constexpr const char* ShapeVertex = R"(
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aVertexColor;

uniform bool uBevelled;

out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUV;

void main()
{
    mat4 Model = mat4(iColumn0, iColumn1, iColumn2, iColumn3);
    mat3 Linear = mat3(Model);
    vec3 Scale = max(vec3(length(Linear[0]), length(Linear[1]), length(Linear[2])), vec3(1e-6));
    vec3 Local = aCorner;
    vec3 Normal;
    if (uBevelled)
    {
        // The bevel's radius is a share of the smallest side, the same in world units on every axis.
        float Radius = clamp(iDetail.x, 0.0, 0.5) * min(Scale.x, min(Scale.y, Scale.z));
        vec3 PerAxis = Radius / Scale;
        Local = aCorner * (1.0 - 2.0 * PerAxis) + PerAxis * aNormal;
        Normal = Linear * (aNormal / Scale);
    }
    else
    {
        // The inverse transpose of rotation times scale, for transforms without shear.
        Normal = Linear * (aNormal / (Scale * Scale));
    }
    vec4 World = Model * vec4(Local, 1.0);
    vWorld = World.xyz;
    vNormal = Normal;
    vColor = iColor * aVertexColor;
    vUV = aUV;
    gl_Position = uViewProjection * World;
}
)";

// Shadow, gradient and unlit return before the normal is touched, so they need no valid one. For
// the rest, uToLight must have unit length: a surface side-on to the light gets 0.5 squared, a
// quarter of the way from shade to key colour, and one facing away gets pure shade. Back faces
// flip their normal, so both sides are lit. Colour is capped at 1 before the multiplication by
// alpha, so a highlight never exceeds what premultiplied colour allows. The surface numbers must
// match those sent in uSurface.
inline constexpr const char* ShapeFragment = R"(#version 300 es
precision highp float;

in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUV;

uniform int uSurface;
uniform bool uShadow;
uniform vec3 uToLight;
uniform vec3 uKeyColor;
uniform vec3 uShadeColor;
uniform vec3 uEye;
uniform vec4 uCorners[4];

out vec4 oColor;

const int Plush = 0;
const int Plastic = 1;
const int Unlit = 2;
const int Transparent = 3;
const int Dead = 4;
const int Grey = 5;
const int Gradient = 6;

float Luma(vec3 InColor) { return dot(InColor, vec3(0.299, 0.587, 0.114)); }

void main()
{
    if (uShadow)
    {
        float Distance = length(vUV * 2.0 - 1.0);
        float Strength = vColor.a * (1.0 - smoothstep(0.3, 1.0, Distance));
        oColor = vec4(vColor.rgb * Strength, Strength);
        return;
    }
    if (uSurface == Gradient)
    {
        // The vertex colour says how much of each corner's colour a point takes.
        vec4 Weight = vColor;
        vec3 Mixed = uCorners[0].rgb * Weight.r + uCorners[1].rgb * Weight.g + uCorners[2].rgb * Weight.b +
                     uCorners[3].rgb * Weight.a;
        oColor = vec4(Mixed, 1.0);
        return;
    }
    if (uSurface == Unlit)
    {
        oColor = vec4(vColor.rgb, 1.0);
        return;
    }
    vec3 Base = vColor.rgb;
    if (uSurface == Dead)
        Base = mix(Base, vec3(Luma(Base)), 0.85) * 0.45;
    else if (uSurface == Grey)
        Base = vec3(Luma(Base) * 0.8 + 0.15);

    vec3 Normal = normalize(vNormal);
    if (!gl_FrontFacing)
        Normal = -Normal;
    vec3 ToEye = normalize(uEye - vWorld);
    float Wrap = dot(Normal, uToLight) * 0.5 + 0.5;
    Wrap *= Wrap;
    vec3 Light = mix(uShadeColor, uKeyColor, Wrap);
    vec3 Lit = Base * Light;
    float Grazing = 1.0 - max(dot(Normal, ToEye), 0.0);

    if (uSurface == Plush)
    {
        // Fuzz catches the light at the silhouette: a broad sheen towards a paler body colour.
        float Rim = Grazing * Grazing * Grazing;
        Lit = mix(Lit, mix(Base, vec3(1.0), 0.55) * Light, Rim * 0.6);
    }
    else if (uSurface == Plastic || uSurface == Transparent)
    {
        vec3 Half = normalize(uToLight + ToEye);
        float Highlight = pow(max(dot(Normal, Half), 0.0), 90.0);
        Lit += uKeyColor * Highlight * 0.6 + Light * pow(Grazing, 4.0) * 0.1;
    }
    // Premultiplied, as everything that blends is.
    float Alpha = uSurface == Transparent ? vColor.a : 1.0;
    oColor = vec4(min(Lit, vec3(1.0)) * Alpha, Alpha);
}
)";

// The unit UV picks a place inside the instance's own rectangle, which lets sprites with different
// pictures share one draw: detail (0.25, 0, 0.5, 0.5) with UV (1, 0) gives (0.5, 0).
inline constexpr const char* SpriteVertex = R"(
out vec4 vColor;
out vec2 vUV;

void main()
{
    mat4 Model = mat4(iColumn0, iColumn1, iColumn2, iColumn3);
    vColor = iColor;
    vUV = mix(iDetail.xy, iDetail.zw, aUV);
    gl_Position = uViewProjection * Model * vec4(aCorner, 1.0);
}
)";

inline constexpr const char* SpriteFragment = R"(#version 300 es
precision mediump float;

in vec4 vColor;
in vec2 vUV;

uniform sampler2D uTexture;

out vec4 oColor;

void main()
{
    // Textures hold premultiplied colour, and so does what is drawn. An additive sprite comes with its alpha
    // raised by 2 and leaves the alpha out of what it draws, so that the one blend adds its colour.
    float Additive = step(1.5, vColor.a);
    float Alpha = vColor.a - 2.0 * Additive;
    oColor = texture(uTexture, vUV) * vec4(vColor.rgb * Alpha, Alpha);
    oColor.a *= 1.0 - Additive;
}
)";

// Positions run from 0 to uScreenSize with y upwards: on 800 by 600, (400, 150) becomes (0, -0.5).
// The look travels as a float and is rounded back to a whole number; being flat, it comes from one
// vertex of each triangle, so all three should carry the same.
inline constexpr const char* ScreenVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in float aLook;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;

uniform vec2 uScreenSize;

out vec4 vColor;
out vec2 vUV;
flat out int vLook;

void main()
{
    vColor = aColor;
    vUV = aUV;
    vLook = int(aLook + 0.5);
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A vertex's look: 1 text (the glyph page's alpha is coverage), 2 grey, 3 grey text; 0 a picture.
inline constexpr const char* ScreenFragment = R"(#version 300 es
precision mediump float;

in vec4 vColor;
in vec2 vUV;
flat in int vLook;

uniform sampler2D uTexture;
uniform sampler2D uGlyphs;

out vec4 oColor;

void main()
{
    // Textures hold premultiplied colour, and so does what is drawn.
    vec4 Tint = vec4(vColor.rgb * vColor.a, vColor.a);
    vec4 Texel = texture(uTexture, vUV);
    float Coverage = texture(uGlyphs, vUV).a;
    oColor = (vLook & 1) != 0 ? Tint * Coverage : Tint * Texel;
    // Unavailable: the colour's lightness alone, cooled towards the kit's unavailable blue-grey.
    if (vLook >= 2)
    {
        float Light = dot(oColor.rgb, vec3(0.299, 0.587, 0.114));
        oColor.rgb = Light * vec3(0.82, 0.86, 0.95);
    }
}
)";

// Needs no vertex buffer, only a draw of three vertices: numbers 0, 1 and 2 give (-1, -1), (3, -1)
// and (-1, 3), whose overhang is clipped away.
inline constexpr const char* BackgroundVertex = R"(#version 300 es
void main()
{
    // One triangle that covers the screen.
    vec2 Corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(Corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Pixel rows count from the bottom, so uBottom belongs to row 0. The noise depends on the pixel's
// position alone and so stays still from frame to frame. uHeight must be above zero.
inline constexpr const char* BackgroundFragment = R"(#version 300 es
precision highp float;

uniform vec4 uTop;
uniform vec4 uBottom;
uniform float uHeight;

out vec4 oColor;

void main()
{
    // Half a step of noise breaks the bands a slow gradient shows in eight bits.
    float Noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    vec4 Color = mix(uBottom, uTop, clamp(gl_FragCoord.y / uHeight, 0.0, 1.0));
    oColor = vec4(Color.rgb + Noise / 255.0, 1.0);
}
)";

} // namespace Platform::Shaders
