// Runtime effects (SkSL): compiling a program answers its uniform reflection or skia's error text.
'use strict';

// Programs in the older spelling that CanvasKit no longer accepts: sample(child, p) becomes
// child.eval(p), and a child named "input" (now a reserved word) is renamed.
function modernSpelling(sksl) {
  return sksl.replace(/\binput\b/g, 'input_').replace(/\bsample\s*\(\s*([A-Za-z_]\w*)\s*,/g, '$1.eval(');
}

// A colour filter program run as a shader over a child, since CanvasKit compiles only shaders and
// blenders: main(half4) becomes a helper that the new main feeds with the child's colour.
function colorFilterAsShader(sksl) {
  const renamed = sksl.replace(/\bmain\s*\(/, 'colorFilterMain_(');
  return `${renamed}\nuniform shader colorFilterInput_;\nhalf4 main(float2 p) { return colorFilterMain_(colorFilterInput_.eval(p)); }\n`;
}

function compile(ck, kind, sksl) {
  let errorText = '';
  const onError = (e) => { errorText = e; };
  let effect = null;
  switch (kind || 'shader') {
    case 'shader': effect = ck.RuntimeEffect.Make(sksl, onError); break;
    case 'blender': effect = ck.RuntimeEffect.MakeForBlender(sksl, onError); break;
    case 'colorFilter': effect = ck.RuntimeEffect.Make(colorFilterAsShader(sksl), onError); break;
    default: throw new Error(`unknown runtime effect kind ${kind}`);
  }
  return { effect, errorText };
}

// Uniforms as one block: numbers are floats, {"int": n} an int. CanvasKit takes every uniform as a
// number and converts those of int uniforms itself.
function uniformBlock(list) {
  return Float32Array.from((list || []).map((u) => (typeof u === 'object' && u !== null ? u.int : u)));
}

function compiled(ck, kind, sksl) {
  const { effect, errorText } = compile(ck, kind, modernSpelling(sksl));
  if (!effect) throw new Error(`runtime effect does not compile: ${errorText}`);
  return effect;
}

// {"kind": "runtime", "sksl", "uniforms", "children": [shader descriptions], "localMatrix"}
function runtimeShader(ck, arena, desc, makeChild) {
  const effect = arena.keep(compiled(ck, 'shader', desc.sksl));
  const children = (desc.children || []).map(makeChild);
  return arena.keep(effect.makeShaderWithChildren(uniformBlock(desc.uniforms), children, desc.localMatrix || undefined));
}

// {"sksl", "uniforms"}
function runtimeBlender(ck, arena, desc) {
  const effect = arena.keep(compiled(ck, 'blender', desc.sksl));
  return arena.keep(effect.makeBlender(uniformBlock(desc.uniforms)));
}

// A colour filter program over a shader, run as the shader program CanvasKit can compile; the
// program's own children (shaders) come first.
function runtimeColorFilterOver(ck, arena, desc, shader, makeChild) {
  const effect = arena.keep(compiled(ck, 'colorFilter', desc.sksl));
  const children = (desc.children || []).map(makeChild);
  return arena.keep(effect.makeShaderWithChildren(uniformBlock(desc.uniforms), [...children, shader]));
}

module.exports = {
  modernSpelling,
  colorFilterAsShader,
  compile,
  runtimeShader,
  runtimeBlender,
  runtimeColorFilterOver,
  // {"kind": "shader"|"blender", "sksl": text}
  //   -> {"uniforms": [{"name", "slot", "columns", "rows", "isInteger"}], "floatCount"}
  //      or {"errorText": skia's text}
  // "slot" counts 32-bit values from the start of the uniform block.
  runtimeEffect: (ck, query) => {
    const { effect, errorText } = compile(ck, query.kind, query.sksl);
    if (!effect) return { errorText };
    try {
      const uniforms = [];
      for (let i = 0; i < effect.getUniformCount(); ++i) {
        const u = effect.getUniform(i);
        uniforms.push({ name: effect.getUniformName(i), slot: u.slot, columns: u.columns, rows: u.rows,
          isInteger: u.isInteger });
      }
      return { uniforms, floatCount: effect.getUniformFloatCount() };
    } finally {
      effect.delete();
    }
  },
};
